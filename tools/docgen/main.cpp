// docgen: checks document descriptions and writes their C++ classes (documents/README.md).
//   docgen --out DIR DESCRIPTION.xml...   writes DIR/<Name>.h and DIR/<Name>.cpp for each
//   docgen --check DESCRIPTION.xml...     only checks
// Every broken rule is printed as "file:line: reason"; the exit status is then 1 and nothing is
// written. Only document descriptions (root <document>) are handled here; sound-bank descriptions
// will get a writer of their own beside CodeWriter, chosen by their root element.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CodeWriter.h"
#include "Description.h"
#include "Diagnostics.h"

namespace {

namespace fs = std::filesystem;

void usage(std::FILE* to) {
  std::fputs(
      "usage: docgen --out DIR DESCRIPTION.xml...\n"
      "       docgen --check DESCRIPTION.xml...\n"
      "  Checks each document description and writes its class as DIR/<Name>.h and DIR/<Name>.cpp.\n",
      to);
}

bool writeAtomically(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  bool check = false;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--check") {
      check = true;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "docgen: unknown option %s\n", a.c_str());
      usage(stderr);
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty() || (out.empty() && !check)) {
    usage(stderr);
    return 2;
  }

  docgen::Diagnostics diagnostics;
  std::vector<std::unique_ptr<docgen::Description>> descriptions;
  for (const std::string& input : inputs) {
    auto d = docgen::Description::load(input, diagnostics);
    if (d) descriptions.push_back(std::move(d));
  }
  if (!diagnostics.ok()) {
    diagnostics.print();
    return 1;
  }
  if (check) return 0;

  std::error_code ec;
  fs::create_directories(out, ec);
  for (const auto& d : descriptions) {
    const fs::path base = fs::path(out) / d->name();
    if (!writeAtomically(base.string() + ".h", docgen::CodeWriter::header(*d)) ||
        !writeAtomically(base.string() + ".cpp", docgen::CodeWriter::source(*d))) {
      std::fprintf(stderr, "docgen: cannot write %s.h/.cpp\n", base.string().c_str());
      return 1;
    }
  }
  return 0;
}
