// Which store build is running, and where the asset files lie.
//
// init(platform, relativeTestAssetPath, assetDirectory) accepts exactly "Test", "GooglePlay",
// "Amazon" and "AppStore" (case-sensitive) and throws AssertionError("Platform is not correct.")
// for any other name, keeping nothing.
//
// The asset folder (virtualApplicationDirectory) is worked out on first use and then kept:
// the application directory's "<assetDirectory>" folder when there is one; otherwise this is a
// development environment and the folder is the application directory's path + "/" +
// relativeTestAssetPath + assetDirectory (by default "<app>/../../Assets/Data"). Used before init,
// the default paths apply (and one trace line says so).
//
// resolvePath(path) gives the asset folder's path of path; fileExists(path) tells whether it
// exists. Both refuse, with one trace line, an empty path, an absolute one, ".." names and NUL
// bytes: resolvePath then gives "" and fileExists false.
#pragma once
#include <filesystem>
#include <string>

namespace quillfen::util {

class Platform {
 public:
  static inline const std::string TEST = "Test";
  static inline const std::string GOOGLE_PLAY = "GooglePlay";
  static inline const std::string AMAZON = "Amazon";
  static inline const std::string APP_STORE = "AppStore";

  static void init(const std::string& platform, const std::string& relativeTestAssetPath = "../../Assets/",
                   const std::string& assetDirectory = "Data");

  // "" until init.
  static const std::string& name();
  static bool isGooglePlay();
  static bool isAmazon();
  static bool isAppStore();
  static bool isAndroid();

  static bool isDevelopmentEnvironment();
  static std::filesystem::path virtualApplicationDirectory();
  static std::string resolvePath(const std::string& path);
  static bool fileExists(const std::string& path);

  // Forgets the name, the paths given to init and the kept development flag and asset folder.
  static void resetForTests();
};

}  // namespace quillfen::util
