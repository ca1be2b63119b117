// RoomRegistry: the level classes by qualified name ("quillfen.kelvara::Room3", a package path,
// two colons and the class name). Filled by explicit registration when the game starts (no static
// initialisers, which a linker may drop); each entry makes a Room subclass from the level's asset
// package (nullptr when the level is built without one).
// add() replaces an entry of the same name; an empty factory removes it. find() gives an empty
// factory for an unknown name; nothing here throws.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quillfen::util {
class IPackage;
}

namespace quillfen::escapes {

class Room;

class RoomRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Room>(std::shared_ptr<util::IPackage>)>;

  static void add(const std::string& qualifiedName, Factory factory);
  // The class R, made from the package alone.
  template <class R>
  static void add(const std::string& qualifiedName) {
    add(qualifiedName, [](std::shared_ptr<util::IPackage> package) -> std::shared_ptr<Room> {
      return std::make_shared<R>(std::move(package));
    });
  }
  static Factory find(const std::string& qualifiedName);
  static bool contains(const std::string& qualifiedName);
  // Forgets every entry (tests).
  static void clearForTests();

 private:
  static std::map<std::string, Factory>& table();
};

}  // namespace quillfen::escapes
