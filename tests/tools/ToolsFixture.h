// Shared set-up of the content pipeline tests: a scratch folder per test, file helpers, and running
// the generators (docgen, artgen) as the build does, capturing what they print.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tools_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

struct RunResult {
  int status = -1;     // the exit status
  std::string output;  // stdout and stderr together
};

// Runs program with the arguments (each quoted for the shell) and waits for it.
inline RunResult run(const std::string& program, const std::vector<std::string>& args) {
  std::string command = "'" + program + "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " 2>&1";
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class ScratchTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::path(TEST_BINARY_DIR) / "tools-scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  RunResult docgen(const std::vector<std::string>& args) { return run(DOCGEN_PATH, args); }
  // artgen with the art library, for the package of the given descriptions.
  RunResult artgen(const fs::path& data, const std::string& package, const std::vector<std::string>& descriptions,
                   std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--data", data.string(), "--package", package};
    std::vector<std::string> library;
    for (const auto& entry : fs::directory_iterator(ART_LIBRARY_DIR))
      if (entry.path().extension() == ".xml") library.push_back(entry.path().string());
    std::sort(library.begin(), library.end());
    for (const auto& file : library) {
      args.push_back("--library");
      args.push_back(file);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), descriptions.begin(), descriptions.end());
    return run(ARTGEN_PATH, args);
  }
};

}  // namespace tools_test
