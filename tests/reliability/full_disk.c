/* A full disk where the machine gives no small file system to fill: preloaded into
 * velmor-sim, it makes every write to a file under $VELMOR_FULL_DIR fail with ENOSPC, as a
 * file system with no block left would. Other writes (the terminal, pipes) go through.
 * Built at run time by tests/reliability/run.sh:  cc -shared -fPIC -o full_disk.so full_disk.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static int InFullFolder(int fd) {
    const char* folder = getenv("VELMOR_FULL_DIR");
    char link[64], target[PATH_MAX];
    ssize_t length;
    size_t folderLength;
    if (folder == NULL || folder[0] == '\0') {
        return 0;
    }
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    length = readlink(link, target, sizeof target - 1);
    if (length < 0) {
        return 0;
    }
    target[length] = '\0';
    folderLength = strlen(folder);
    return strncmp(target, folder, folderLength) == 0 &&
           (target[folderLength] == '/' || target[folderLength] == '\0');
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static ssize_t (*real)(int, const void*, size_t);
    if (count > 0 && InFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (real == NULL) {
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    }
    return real(fd, bytes, count);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static ssize_t (*real)(int, const struct iovec*, int);
    if (count > 0 && InFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (real == NULL) {
        real = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
    }
    return real(fd, parts, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (count > 0 && InFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (real == NULL) {
        real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    }
    return real(fd, bytes, count, offset);
}
