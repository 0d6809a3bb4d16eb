// gen-trips: writes COUNT generated trips, one per line, for timing
// pivek-calc over a large input.
//
//   gen-trips COUNT [SEED] > trips.tsv

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tripgen.h"

using namespace pivek;

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: gen-trips COUNT [SEED]\n", stderr);
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    if (count < 0) {
        std::fputs("gen-trips: COUNT must not be negative\n", stderr);
        return 2;
    }
    TripGenerator generator =
        argc == 3 ? TripGenerator(std::strtoull(argv[2], nullptr, 0)) : TripGenerator();
    std::string out;
    out.reserve(1 << 17);
    for (long long i = 0; i < count; ++i) {
        generator.AppendTrip(out);
        out += '\n';
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
