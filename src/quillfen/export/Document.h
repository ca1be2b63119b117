// Document: the base of every document (scene, item column, level plate, screen): a plain display
// container that implements IDocument, named after its class, keeping the asset package it was built
// from in packageBacking (nullptr for documents built from compiled-in pictures only).
// A document's constructor makes its objects with the builder calls of ExporterSupport, the first
// call bottom-most, then assigns hit areas, then fills its collections.
// dispose() disposes every InteractiveSprite child (releasing its pictures) and removes all children;
// the package is not disposed here: it belongs to whoever loaded it.
#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "quillfen/export/objects/IDocument.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::exports {

class Document : public platform::Container, public IDocument {
 public:
  explicit Document(std::string className, std::shared_ptr<util::IPackage> packageBacking = nullptr);

  const std::string& name() const override { return Container::name(); }
  const std::shared_ptr<util::IPackage>& packageBacking() const { return _packageBacking; }

  virtual void dispose();

 private:
  std::shared_ptr<util::IPackage> _packageBacking;
};

}  // namespace quillfen::exports
