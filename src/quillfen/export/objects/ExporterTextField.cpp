/*
 * Stores the new text before raising the event, so a listener that reads text() gets the new
 * value.
 */
#include "quillfen/export/objects/ExporterTextField.h"

#include "platform/events/Event.h"

namespace quillfen::exports {

void ExporterTextField::setText(const std::string& value) {
  if (value == _text) return;
  _text = value;
  dispatchEvent(platform::Event(platform::events::CHANGE));
}

}  // namespace quillfen::exports
