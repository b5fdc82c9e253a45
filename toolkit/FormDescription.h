// Form descriptions: each form's stored properties, events and components as data, and the
// loader that applies them in order (properties before the end-of-loading notifications).
#pragma once

#include <functional>
#include <initializer_list>

#include "Component.h"

namespace toolkit {

class TControl;
void AdoptChildControl(TComponent& form, TComponent& component);
void SetCloseQueryEvent(TComponent& form, std::function<void(TComponent*, bool&)> handler);

// A stored property's value as plain constant data (a text is its literal), made a PropertyValue
// only when it is applied: a description makes and destroys no strings of its own.
class StoredValue {
 public:
  constexpr StoredValue(int number) : kind_(Kind::Number), number_(number) {}
  constexpr StoredValue(bool truth) : kind_(Kind::Truth), number_(truth) {}
  constexpr StoredValue(const char* text) : kind_(Kind::Text), text_(text) {}

  PropertyValue Value() const;

 private:
  enum class Kind : unsigned char { Number, Truth, Text };
  Kind kind_;
  int number_ = 0;
  const char* text_ = nullptr;
};

struct StoredProperty {
  const char* name;
  StoredValue value;
};

// Sets each property by name, in the order given.
void ApplyProperties(TComponent& component, std::initializer_list<StoredProperty> properties);

// An event of a component bound to a handler of the form: a notification by name, or the
// form's OnCloseQuery.
template <typename Form>
struct StoredEvent {
  const char* name;
  void (Form::*notify)(TComponent*);
  void (Form::*closeQuery)(TComponent*, bool&);
};

template <typename Form>
constexpr StoredEvent<Form> Event(const char* name, void (Form::*handler)(TComponent*)) {
  return {name, handler, nullptr};
}

template <typename Form>
constexpr StoredEvent<Form> CloseQueryEvent(void (Form::*handler)(TComponent*, bool&)) {
  return {"OnCloseQuery", nullptr, handler};
}

template <typename Form>
void BindEvent(Form& form, TComponent& target, const StoredEvent<Form>& event) {
  if (auto handler = event.notify) {
    target.SetEvent(event.name, [&form, handler](TComponent* sender) { (form.*handler)(sender); });
  } else {
    auto closeQuery = event.closeQuery;
    SetCloseQueryEvent(
        target, [&form, closeQuery](TComponent* sender, bool& canClose) { (form.*closeQuery)(sender, canClose); });
  }
}

template <typename Field>
struct FieldOf;
template <typename FormClass, typename ComponentClass>
struct FieldOf<ComponentClass* FormClass::*> {
  using Form = FormClass;
  using Component = ComponentClass;
};

// Makes the component of a field of the form through its class's constructor, with the form
// as owner, and stores it in the field.
template <auto field>
TComponent* Child(typename FieldOf<decltype(field)>::Form& form) {
  auto* component = new typename FieldOf<decltype(field)>::Component(&form);
  form.*field = component;
  return component;
}

// Properties that several components of a form share, applied before each one's own.
using StoredLooks = std::initializer_list<StoredProperty>;

// A component of the form: made by Child<&Form::Field>, named, then given its looks, its
// properties and its events.
template <typename Form>
struct StoredComponent {
  TComponent* (*create)(Form& form);
  const char* name;
  std::initializer_list<StoredProperty> properties;
  std::initializer_list<StoredEvent<Form>> events = {};
  const StoredLooks* looks = nullptr;
};

// Each form's is a static constexpr: plain data, no code to build it; the arrays of its lists,
// bound to its members, live as long as it does.
template <typename Form>
struct FormDescription {
  const char* className;  // also the window class of the form's window
  const char* name;
  std::initializer_list<StoredProperty> properties;
  std::initializer_list<StoredEvent<Form>> events;
  std::initializer_list<StoredComponent<Form>> components;
};

// Properties are applied in the order the description lists them. Order matters in two places:
// a form's BorderStyle must come before ClientWidth and ClientHeight (the frame is added to them),
// and a TBitBtn's Kind before its Caption or Default (Kind sets both). tests/unit's
// FormDescriptionsTest loads every description, so a misspelt name fails there.
template <typename Form>
void LoadForm(Form& form, const FormDescription<Form>& description) {
  form.SetState(ComponentState::Loading, true);
  form.SetClassName(description.className);
  form.SetName(description.name);
  ApplyProperties(form, description.properties);
  for (const auto& event : description.events) BindEvent(form, form, event);
  for (const auto& stored : description.components) {
    TComponent* component = stored.create(form);
    component->SetName(stored.name);
    component->SetState(ComponentState::Loading, true);
    AdoptChildControl(form, *component);
    if (stored.looks) ApplyProperties(*component, *stored.looks);
    ApplyProperties(*component, stored.properties);
    for (const auto& event : stored.events) BindEvent(form, *component, event);
  }
  for (TComponent* component : form.Components()) component->Loaded();
  form.Loaded();
}

}  // namespace toolkit
