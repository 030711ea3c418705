#pragma once

#include <cstdint>

namespace velmor {

// A company's row of the industry table, as quoted now: the price at a fresh quote.
struct CompanyQuote {
    double marketShare = 0;
    double price = 0;
    double brandValue = 0;
    std::int64_t owned = 0;
    double estimatedRevenue = 0;
};

}  // namespace velmor
