// velmor-sim: plays Velmor without a window, as fast as the machine allows.
#include <iostream>

#include "sim/Runner.h"

int main(int argc, char** argv) {
    return velmor::sim::Run(argc, argv, std::cout, std::cerr);
}
