// artgen: draws the pictures of the documents of one asset package and writes the package
// (documents/README.md).
//   artgen --data DIR --package Rooms/Room1 [--library FILE]... [--png-dir DIR] [--depfile FILE]
//          [--threads N] DESCRIPTION.xml...
// Faults are printed as "file:line: reason"; the exit status is then 1 and nothing is written.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "PackageBuilder.h"

namespace {

void usage(std::FILE* to) {
  std::fputs(
      "usage: artgen --data DIR --package NAME [--library FILE]... [--png-dir DIR] [--depfile FILE]\n"
      "              [--threads N] DESCRIPTION.xml...\n"
      "  Draws every picture of the descriptions (all of the package NAME) and writes the package\n"
      "  DIR/NAME (a ZIP of <assetId>.png), or DIR/NAME.qep for image-pack documents.\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  artgen::PackageOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "artgen: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else if (a == "--data") {
      options.dataDir = value();
    } else if (a == "--package") {
      options.package = value();
    } else if (a == "--library") {
      options.library.push_back(value());
    } else if (a == "--png-dir") {
      options.pngDir = value();
    } else if (a == "--depfile") {
      options.depfile = value();
    } else if (a == "--threads") {
      options.threads = std::atoi(value().c_str());
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
      usage(stderr);
      return 2;
    } else {
      options.descriptions.push_back(a);
    }
  }
  if (options.dataDir.empty() || options.package.empty() || options.descriptions.empty()) {
    usage(stderr);
    return 2;
  }
  FcInit();
  const int status = artgen::PackageBuilder::run(options);
  // Let leak checkers see only what the generator itself forgot.
  cairo_debug_reset_static_data();
  FcFini();
  return status;
}
