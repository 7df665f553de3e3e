#pragma once
// A scratch folder per fuzz process for the readers that take a file path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fuzzfiles {

inline std::filesystem::path scratch(const std::string& target) {
    auto dir = std::filesystem::temp_directory_path() / (target + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline void write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

} // namespace fuzzfiles
