#pragma once

// renameat2 for the browser build, whose C library (emscripten's) has only rename: the
// no-replace rename the files' atomic writes use. Elsewhere the C library's own is used.

#ifdef __EMSCRIPTEN__

#include <stdio.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1u << 0)
#endif

// Renames `from` to `to`; with RENAME_NOREPLACE it fails with EEXIST when `to` exists. Other
// flags fail with EINVAL. The page runs on one thread, so the look and the rename are one
// step as far as the game can see.
extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags);

#endif
