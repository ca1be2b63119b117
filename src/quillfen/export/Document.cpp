/*
 * Names a display container after its class, shares ownership of its package and leaves the
 * teardown to ExporterSupport.
 */
#include "quillfen/export/Document.h"

#include "quillfen/export/ExporterSupport.h"

namespace quillfen::exports {

Document::Document(std::string className, std::shared_ptr<util::IPackage> packageBacking)
    : _packageBacking(std::move(packageBacking)) {
  setName(std::move(className));
}

void Document::dispose() { ExporterSupport::dispose(*this); }

}  // namespace quillfen::exports
