// PackageBuilder: makes one asset package from the descriptions of its documents.
//
// It reads the art library, the descriptions (which must all name the package) and the style files
// they include; checks what only the whole package shows (pictures shared across documents name an
// existing picture of the same size, no asset id twice, one format, an image pack holds one
// document); draws every picture that is a sprite's own (shared ones are drawn once) side by side
// on worker threads; and writes the package: a movie (ZIP of "<assetId>.png", through zipwriter)
// at <dataDir>/<package>, or an image pack at <dataDir>/<package>.qep with the pictures in index
// order. The same inputs give the same bytes. Optionally it also writes every picture as a PNG
// file (for looking at) and a depfile naming every file read.
//
// run() gives 0 on success; otherwise every fault has been printed as "file:line: reason" and
// nothing was written.
#pragma once
#include <string>
#include <vector>

namespace artgen {

struct PackageOptions {
  std::string dataDir;
  std::string package;
  std::vector<std::string> library;       // style files every description sees
  std::vector<std::string> descriptions;
  std::string pngDir;                     // empty: no loose PNG files
  std::string depfile;                    // empty: none
  int threads = 0;                        // 0: one per core
};

class PackageBuilder {
 public:
  static int run(const PackageOptions& options);
  // The image-pack bytes of encoded pictures without masks: "QEP0", the count, the size pairs
  // (colour size, 0), then the pictures.
  static std::string imagePack(const std::vector<std::string>& pictures);
};

}  // namespace artgen
