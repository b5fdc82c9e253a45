/*
 * Keeps an ownership tree: a component enters its owner's list when constructed and leaves it when
 * destroyed, while a dying owner deletes what is still listed, newest first. The base setters end
 * the chain of overrides, so a name that no class took is raised as an exception there.
 */
#include "Component.h"

#include <algorithm>

#include "Exception.h"

namespace toolkit {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TComponent::DestroyComponents() {
  // Each one leaves the list as it is destroyed.
  while (!components_.empty()) {
    TComponent* component = components_.back();
    // Called before delete, since inside this base destructor virtual calls no longer reach the
    // derived class.
    component->BeforeDestruction();
    delete component;
  }
}

void TComponent::SetState(ComponentState state, bool on) {
  if (on) {
    state_ |= static_cast<unsigned>(state);
  } else {
    state_ &= ~static_cast<unsigned>(state);
  }
}

void TComponent::Loaded() { SetState(ComponentState::Loading, false); }

void TComponent::SetProperty(std::string_view name, const PropertyValue&) {
  throw Exception("Property " + std::string(name) + " does not exist");
}

void TComponent::SetEvent(std::string_view name, TNotifyEvent) {
  throw Exception("Property " + std::string(name) + " does not exist");
}

}  // namespace toolkit
