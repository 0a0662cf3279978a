// The fuzz targets without libFuzzer, for the sanitizer build of the test run: every file of
// the folders given is run once through LLVMFuzzerTestOneInput, then for a few seconds simple
// random mutations of them are. A crash keeps the input that caused it (crash-<target>-*).
//
//   ringshot_fuzz_replay_<target> [--mutate SECONDS] [--seed N] FOLDER_OR_FILE...

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target that defines no initializer still links; the symbol's address is then null,
// which main tests before calling it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes* current = nullptr;  // the input being run, kept when it crashes
std::string crashFile = "crash-input";

void KeepCurrentInput() {
    // Null outside a run, so a failure while options or files are being read writes no crash file.
    if (!current) return;
    if (std::FILE* out = std::fopen(crashFile.c_str(), "wb")) {
        std::fwrite(current->data(), 1, current->size(), out);
        std::fclose(out);
        std::fprintf(stderr, "fuzz replay: the input that failed is kept in %s\n", crashFile.c_str());
    }
}

// Handles SIGALRM. The 20 s in the message must match the alarm that main sets around each input.
// _Exit leaves at once, without atexit handlers or static destructors, since the target is stopped
// halfway through its work.
void OnHang(int) {
    std::fprintf(stderr, "fuzz replay: one input ran for more than 20 s\n");
    KeepCurrentInput();
    std::_Exit(1);
}

// A file that cannot be opened yields an empty vector, which still counts as an input and is run
// as one.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file named directly is taken whatever its extension, while a folder is walked recursively
// without its .md files. A place that does not exist adds nothing, because the error code turns
// the walk into an empty one.
std::vector<std::filesystem::path> InputFiles(const std::vector<std::string>& places) {
    std::vector<std::filesystem::path> files;
    for (const std::string& place : places) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) {
            files.emplace_back(place);
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(place, ec))
            if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    }
    // Directory order is unspecified. Mutation picks inputs by index, so without the sort the same
    // seed could give different inputs on another machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Fragments that readers of JSON, numbers and scripts treat specially.
const std::vector<std::string> kTokens = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          "\"",
                                          ":",
                                          ",",
                                          "null",
                                          "true",
                                          "-",
                                          "0",
                                          "0.5",
                                          "1e308",
                                          "-1e999",
                                          "2147483647",
                                          "-2147483648",
                                          "2147483648",
                                          "4294967296",
                                          "9223372036854775808",
                                          "\\u0000",
                                          "\\ud800",
                                          "\xff",
                                          "\n",
                                          " ",
                                          "#",
                                          "--",
                                          "tap",
                                          "hold",
                                          "{\"ref\":1}",
                                          "{\"asset\":\"Fuzz/Input\"}",
                                          "[[[[[[[[[[[[[[[[",
                                          "{\"a\":{\"a\":{\"a\":{\"a\":"};

// Applies one to four edits, each to the result of the one before. An edit may leave the data
// empty, so the cases that need an existing byte check for that first.
void Mutate(Bytes& data, const std::vector<Bytes>& corpus, std::mt19937_64& random) {
    auto pick = [&](std::size_t bound) {
        // Gives 0 to bound - 1, and 0 for a bound of 0, where the modulo would divide by zero.
        return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
    };
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (random() % 7) {
            case 0:  // flip one bit
                if (!data.empty()) data[pick(data.size())] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:  // a random byte
                if (!data.empty()) data[pick(data.size())] = static_cast<std::uint8_t>(random());
                break;
            case 2:  // insert a byte
                // The bound is size + 1 so the byte can also land after the last one; with empty
                // data the only position is 0.
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)),
                            static_cast<std::uint8_t>(random()));
                break;
            case 3: {  // erase a range
                if (data.empty()) break;
                const std::size_t at = pick(data.size());
                // Keeps the range inside the data and at most 64 bytes long. With 100 bytes and at
                // = 90, the minimum is 10, so count is 1 to 10 and the range ends at 100 or
                // before.
                const std::size_t count = 1 + pick(std::min<std::size_t>(data.size() - at, 64));
                data.erase(data.begin() + static_cast<long>(at),
                           data.begin() + static_cast<long>(at + count));
                break;
            }
            case 4: {  // repeat a range
                if (data.empty()) break;
                const std::size_t at = pick(data.size());
                const std::size_t count = 1 + pick(std::min<std::size_t>(data.size() - at, 64));
                // Copied out first, because a vector's insert must not be given iterators into
                // that same vector.
                const Bytes range(data.begin() + static_cast<long>(at),
                                  data.begin() + static_cast<long>(at + count));
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), range.begin(),
                            range.end());
                break;
            }
            case 5: {  // insert a token
                const std::string& token = kTokens[pick(kTokens.size())];
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), token.begin(),
                            token.end());
                break;
            }
            default: {  // splice with another input
                // Needs a non-empty corpus, which main ensures. The data is main's own copy, so it
                // is never the vector being read here.
                const Bytes& other = corpus[pick(corpus.size())];
                // Keeps a prefix of the data and appends a suffix of the other input; either may
                // be empty. Ten bytes cut at 4, joined to eight bytes taken from 5, give 4 + 3 =
                // 7.
                const std::size_t cut = pick(data.size() + 1);
                const std::size_t from = pick(other.size() + 1);
                data.resize(cut);
                data.insert(data.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    double mutateSeconds = 0;
    std::uint64_t seed = 1;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option counts only when a value follows it; as the last argument it is taken as a
        // place instead.
        if (arg == "--mutate" && i + 1 < argc)
            mutateSeconds = std::atof(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--crash-file" && i + 1 < argc)
            crashFile = argv[++i];
        else
            places.push_back(arg);
    }
    // Our own options are already read, so whatever the initializer does to argc and argv does not
    // affect them.
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    // Sanitizer reports end the process without passing through the terminate or alarm handlers,
    // so they need their own hook to keep the input.
    __sanitizer_set_death_callback(KeepCurrentInput);
    // A terminate handler must not return, hence the abort once the input is written.
    std::set_terminate([] {
        std::fprintf(stderr, "fuzz replay: an exception left the target\n");
        KeepCurrentInput();
        std::abort();
    });
    std::signal(SIGALRM, OnHang);

    std::vector<Bytes> corpus;
    for (const auto& file : InputFiles(places)) corpus.push_back(ReadFile(file));
    // Beyond the message, this guards the modulo by corpus.size() and the splice in Mutate, which
    // both need at least one input.
    if (corpus.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs in the folders given\n");
        return 1;
    }
    auto run = [](const Bytes& input) {
        // Set before the alarm starts and cleared only after it is cancelled, so OnHang finds the
        // input that was running. It is a plain pointer, so the input must outlive the call.
        current = &input;
        ::alarm(20);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ::alarm(0);
        current = nullptr;
    };
    for (const Bytes& input : corpus) run(input);

    // The same seed gives the same sequence of inputs; only how far it gets depends on time.
    std::mt19937_64 random(seed);
    // With the default of 0 seconds the end is already reached at the first check, and only the
    // corpus is run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(mutateSeconds);
    std::size_t mutated = 0;
    while (std::chrono::steady_clock::now() < end) {
        // A copy, so the corpus stays as read and every mutation starts from an original input
        // rather than from an earlier mutation.
        Bytes input = corpus[static_cast<std::size_t>(random() % corpus.size())];
        Mutate(input, corpus, random);
        run(input);
        ++mutated;
    }
    // Reached only when every input returned, since a crash, an escaped exception or a hang ends
    // the process earlier.
    std::printf("fuzz replay: %zu inputs, %zu mutations, no failure\n", corpus.size(), mutated);
    return 0;
}
