// ExporterTextField: the text object of documents. It keeps a text (initially "") and raises a plain
// "change" event on itself whenever the text is set to a different value; setting the text it
// already has does nothing. What it shows is drawn by whoever listens to "change" (the document
// builder's font renderers).
#pragma once
#include <string>

#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::exports {

class ExporterTextField : public InteractiveSprite {
 public:
  const std::string& text() const { return _text; }
  virtual void setText(const std::string& value);

 private:
  std::string _text;
};

}  // namespace quillfen::exports
