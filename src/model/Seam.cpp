#include "model/Seam.h"

namespace velmor {

namespace {

const Seam defaultSeam;
// The seam of the game played on this thread: each thread that plays installs its own.
constinit thread_local const Seam* installed = &defaultSeam;

}  // namespace

const Seam& Seam::Get() {
    return *installed;
}

void Seam::Install(const Seam* seam) {
    installed = seam != nullptr ? seam : &defaultSeam;
}

}  // namespace velmor
