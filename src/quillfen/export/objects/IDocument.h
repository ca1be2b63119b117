// IDocument: marks the root object of a document (a scene, the item column, the level plate, a
// screen) and gives its name, which is the document's class name. Objects find their document by
// looking for the nearest display ancestor that implements this interface.
#pragma once
#include <string>

namespace quillfen::exports {

class IDocument {
 public:
  virtual ~IDocument() = default;
  virtual const std::string& name() const = 0;
};

}  // namespace quillfen::exports
