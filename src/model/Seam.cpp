#include "model/Seam.h"

namespace velmor {

namespace {

const Seam defaultSeam;
const Seam* installed = &defaultSeam;

}  // namespace

const Seam& Seam::Get() {
    return *installed;
}

void Seam::Install(const Seam* seam) {
    installed = seam != nullptr ? seam : &defaultSeam;
}

}  // namespace velmor
