#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace velmor::support {

// A disk that fills up: while it lives, no file of the process may grow past the limit, and
// a write that would is refused (the signal that would end the process is ignored).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::size_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        previous_ = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    struct rlimit old_ {};
    sighandler_t previous_;
};

}  // namespace velmor::support
