// web-trips: writes COUNT generated trips (bench/tripgen.h, a seed of its
// own) for the browser test that types them into the web page and compares
// its results with pivek-calc's.
//
//   web-trips COUNT > trips.tsv

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tripgen.h"

int main(int argc, char** argv)
{
    if (argc != 2 || std::atoi(argv[1]) < 0) {
        std::fputs("usage: web-trips COUNT\n", stderr);
        return 2;
    }
    pivek::TripGenerator generator(0x3EB5EED);
    std::string out;
    for (int i = std::atoi(argv[1]); i > 0; --i) {
        generator.AppendTrip(out);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
