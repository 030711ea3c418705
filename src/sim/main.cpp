// velmor-sim: plays Velmor without a window, as fast as the machine allows.
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: velmor-sim [options]\n"
    "\n"
    "Plays Velmor headless, with a virtual clock.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR   keep the save file, preferences and log in DIR\n"
    "                   (default: $VELMOR_DATA_DIR, else $XDG_DATA_HOME/velmor,\n"
    "                   else ~/.local/share/velmor)\n"
    "  -h, --help       show this text and exit\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    std::fputs("velmor-sim: no game to play yet\n\n", stderr);
    std::fputs(kUsage, stderr);
    return 2;
}
