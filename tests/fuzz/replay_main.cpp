// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every file of the corpus folders, and the files, given through the
// fuzzing entry point.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Stands in for the fuzzing engine: each input is read whole into memory and passed once to the
// entry point, in this one process, so a crash on one input ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_corpus_replay DIR|FILE...\n");
        return 2;
    }
    int files = 0;
    const auto replay = [&files](const std::filesystem::path& path) {
        // Binary mode hands the bytes over unchanged, line endings included.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++files;
    };
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::is_directory(argv[i])) {
            replay(argv[i]);
            continue;
        }
        // Goes one level deep, in no particular order; subfolders are skipped.
        for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
            if (entry.is_regular_file())
                replay(entry.path());
    }
    std::printf("replayed %d inputs\n", files);
    // An empty corpus folder replays nothing and so gives 1, not a pass.
    return files > 0 ? 0 : 1;
}
