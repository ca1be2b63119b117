// qzip: writes a deterministic ZIP archive (see ZipWriter) from files, e.g. a movie asset package:
//   qzip Data/Rooms/Room3 art/Room3/
//   qzip Data/Menu/Menu Menu_title.png Menu_backdrop.jpg
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "zipwriter/ZipWriter.h"

namespace {
namespace fs = std::filesystem;

// The stream follows the outcome: stdout when help was asked for, stderr when the command line is
// wrong.
void usage(std::FILE* to) {
  std::fputs(
      "usage: qzip [--store | --deflate] OUTPUT INPUT...\n"
      "  Writes the ZIP archive OUTPUT, the same bytes for the same inputs: entries sorted by name,\n"
      "  fixed time stamps and attributes. Each INPUT is one of\n"
      "    FILE         an entry named after the file (its last path part)\n"
      "    NAME=FILE    an entry named NAME\n"
      "    FOLDER       every file below the folder, named by its path inside it\n"
      "  Pictures (.png, .jpg, .jpeg) are stored as they are and the rest deflated, unless --store\n"
      "  or --deflate says otherwise for all entries.\n",
      to);
}
}  // namespace

// The first plain argument is the output and the rest are inputs, added in turn to one writer.
// Exit status 2 means a bad command line, 1 a failed input or write. If both --store and --deflate
// appear, the later one holds for all entries.
int main(int argc, char** argv) {
  using zipwriter::ZipWriter;
  ZipWriter::Compression compression = ZipWriter::Compression::Auto;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    }
    if (a == "--store") {
      compression = ZipWriter::Compression::Store;
    } else if (a == "--deflate") {
      compression = ZipWriter::Compression::Deflate;
    } else if (a.size() > 1 && a[0] == '-' && args.empty()) {
      // Reached only before the first plain argument; after it, an unrecognised word starting with
      // "-" is taken as an input. A lone "-" is always a plain argument.
      std::fprintf(stderr, "qzip: unknown option %s\n", a.c_str());
      usage(stderr);
      return 2;
    } else {
      args.push_back(a);
    }
  }
  if (args.size() < 2) {
    usage(stderr);
    return 2;
  }

  ZipWriter writer;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& input = args[i];
    std::error_code ec;
    bool ok;
    // A folder wins over the other forms, and an existing path wins over NAME=FILE. So "a=b.png"
    // is added under that whole name if such a file exists, and otherwise b.png is added as "a".
    // With "=" in front there is no name, so the input is taken as a file.
    const auto eq = input.find('=');
    if (fs::is_directory(input, ec))
      ok = writer.addFolder(input, compression);
    else if (eq != std::string::npos && eq > 0 && !fs::exists(input, ec))
      ok = writer.addFile(input.substr(0, eq), input.substr(eq + 1), compression);
    else
      ok = writer.addFile(fs::path(input).filename().string(), input, compression);
    if (!ok) {
      // The first bad input ends the run before write(), so an existing output stays untouched.
      std::fprintf(stderr, "qzip: %s\n", writer.error().c_str());
      return 1;
    }
  }
  if (!writer.write(args[0])) {
    std::fprintf(stderr, "qzip: %s\n", writer.error().c_str());
    return 1;
  }
  return 0;
}
