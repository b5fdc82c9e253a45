// Form descriptions: each form's stored properties, events and components as data, and the
// loader that applies them in order (properties before the end-of-loading notifications).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Component.h"

namespace toolkit {

class TControl;
void AdoptChildControl(TComponent& form, TComponent& component);
void SetCloseQueryEvent(TComponent& form, std::function<void(TComponent*, bool&)> handler);

struct StoredProperty {
  const char* name;
  PropertyValue value;
};

// An event of a component bound to a handler of the form.
template <typename Form>
struct StoredEvent {
  std::function<void(Form& form, TComponent& target)> bind;
};

template <typename Form>
StoredEvent<Form> Event(const char* name, void (Form::*handler)(TComponent*)) {
  return {[name, handler](Form& form, TComponent& target) {
    target.SetEvent(name, [&form, handler](TComponent* sender) { (form.*handler)(sender); });
  }};
}

template <typename Form>
StoredEvent<Form> CloseQueryEvent(void (Form::*handler)(TComponent*, bool&)) {
  return {[handler](Form& form, TComponent& target) {
    SetCloseQueryEvent(target, [&form, handler](TComponent* sender, bool& canClose) {
      (form.*handler)(sender, canClose);
    });
  }};
}

// A component of the form: made through its class's constructor with the form as owner,
// stored in the form's field, named, then given its properties and events.
template <typename Form>
struct StoredComponent {
  const char* name;
  std::function<TComponent*(Form& form)> create;
  std::vector<StoredProperty> properties;
  std::vector<StoredEvent<Form>> events;
};

template <typename Form, typename Component>
StoredComponent<Form> Child(Component* Form::*field, const char* name, std::vector<StoredProperty> properties,
                            std::vector<StoredEvent<Form>> events = {}) {
  return {name,
          [field](Form& form) -> TComponent* {
            auto* component = new Component(&form);
            form.*field = component;
            return component;
          },
          std::move(properties), std::move(events)};
}

template <typename Form>
struct FormDescription {
  const char* className;  // also the window class of the form's window
  const char* name;
  std::vector<StoredProperty> properties;
  std::vector<StoredEvent<Form>> events;
  std::vector<StoredComponent<Form>> components;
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
  for (const auto& property : description.properties) form.SetProperty(property.name, property.value);
  for (const auto& event : description.events) event.bind(form, form);
  for (const auto& stored : description.components) {
    TComponent* component = stored.create(form);
    component->SetName(stored.name);
    component->SetState(ComponentState::Loading, true);
    AdoptChildControl(form, *component);
    for (const auto& property : stored.properties) component->SetProperty(property.name, property.value);
    for (const auto& event : stored.events) event.bind(form, *component);
  }
  for (TComponent* component : form.Components()) component->Loaded();
  form.Loaded();
}

}  // namespace toolkit
