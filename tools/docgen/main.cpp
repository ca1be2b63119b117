// docgen: checks document and sound-bank descriptions and writes their C++ classes
// (documents/README.md).
//   docgen --out DIR DESCRIPTION.xml...   writes DIR/<Name>.h and DIR/<Name>.cpp for each
//   docgen --check DESCRIPTION.xml...     only checks
// The root element chooses the reader and writer: <soundbank> a sound bank (SoundBank,
// BankWriter), anything else a document (Description, CodeWriter). Every broken rule is printed as
// "file:line: reason"; the exit status is then 1 and nothing is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BankWriter.h"
#include "CodeWriter.h"
#include "Description.h"
#include "Diagnostics.h"
#include "SoundBank.h"
#include "SourceFile.h"

namespace {

namespace fs = std::filesystem;

void usage(std::FILE* to) {
  std::fputs(
      "usage: docgen --out DIR DESCRIPTION.xml...\n"
      "       docgen --check DESCRIPTION.xml...\n"
      "  Checks each document or sound-bank description and writes its class as DIR/<Name>.h and\n"
      "  DIR/<Name>.cpp.\n",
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
  std::vector<std::unique_ptr<docgen::SoundBank>> banks;
  for (const std::string& input : inputs) {
    // A file that cannot be read or parsed is left to the document reader, which reports it.
    docgen::Diagnostics peek;
    auto source = docgen::SourceFile::load(input, peek);
    if (source && std::string(source->root().name()) == "soundbank") {
      if (auto b = docgen::SoundBank::read(std::move(source), diagnostics)) banks.push_back(std::move(b));
      continue;
    }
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
  for (const auto& b : banks) {
    const fs::path base = fs::path(out) / b->name();
    if (!writeAtomically(base.string() + ".h", docgen::BankWriter::header(*b)) ||
        !writeAtomically(base.string() + ".cpp", docgen::BankWriter::source(*b))) {
      std::fprintf(stderr, "docgen: cannot write %s.h/.cpp\n", base.string().c_str());
      return 1;
    }
  }
  return 0;
}
