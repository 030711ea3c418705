/*
 * Builds the no-replace rename from a look at the target followed by a plain renameat, reporting
 * failure as -1 with errno set.
 */
#include "engine/compat/Renameat2.h"

#ifdef __EMSCRIPTEN__

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    if ((flags & ~RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    if ((flags & RENAME_NOREPLACE) != 0) {
        struct stat taken;
        // Links are not followed, so even a dangling link counts as a taken name.
        if (::fstatat(toDir, to, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        // Only ENOENT proves the name free; other errors pass on with their errno.
        if (errno != ENOENT) {
            return -1;
        }
    }
    return ::renameat(fromDir, from, toDir, to);
}

#endif
