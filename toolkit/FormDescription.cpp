#include "FormDescription.h"

#include "Exception.h"
#include "Form.h"

namespace toolkit {

PropertyValue StoredValue::Value() const {
  switch (kind_) {
    case Kind::Number:
      return number_;
    case Kind::Truth:
      return number_ != 0;
    case Kind::Text:
      break;
  }
  return std::string(text_);
}

void ApplyProperties(TComponent& component, std::initializer_list<StoredProperty> properties) {
  for (const auto& property : properties) component.SetProperty(property.name, property.value.Value());
}

void AdoptChildControl(TComponent& form, TComponent& component) {
  auto* control = dynamic_cast<TControl*>(&component);
  // A component that is no control gets no parent and has the form only as its owner.
  if (control) control->SetParent(dynamic_cast<TControl*>(&form));
}

void SetCloseQueryEvent(TComponent& form, std::function<void(TComponent*, bool&)> handler) {
  auto* target = dynamic_cast<TForm*>(&form);
  if (!target) throw Exception("Property OnCloseQuery does not exist");
  target->OnCloseQuery = std::move(handler);
}

}  // namespace toolkit
