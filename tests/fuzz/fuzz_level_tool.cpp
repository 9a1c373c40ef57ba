// SPDX-License-Identifier: GPL-3.0-or-later
// The level tool's way through its input: the bytes as a file read back by
// ReadLevelFile, parsed, then measured and solved as "stats" does, with
// limits small enough to keep every input fast.
#include "levelkit.h"
#include "solver/explore.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace stellhof;
    const int fd = memfd_create("level", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    std::string error;
    const auto text = tools::ReadLevelFile("/proc/self/fd/" + std::to_string(fd), error);
    close(fd);
    if (!text)
        return 0;
    const TCaseList cases = tools::ParseLevelText(*text);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        const CaseStats stats = Measure(c, 20000);
        const tools::SolveReport way = tools::SolveCase(c, 20000);
        (void)tools::StatsLine(static_cast<int>(i + 1), c, stats, way);
    }
    return 0;
}
