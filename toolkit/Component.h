// The component base: an owner that destroys what it owns, a name, and the component state.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace toolkit {

enum class ComponentState : unsigned { Loading = 1u << 0, Designing = 1u << 1 };

class TComponent;

// A stored property's value as a form description holds it: numbers (also enumerations and
// colours), truth values and texts (code page 932).
using PropertyValue = std::variant<int, bool, std::string>;
using TNotifyEvent = std::function<void(TComponent* sender)>;

class TComponent {
 public:
  // The owner, when there is one, takes the component and destroys it with itself.
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::vector<TComponent*>& Components() const { return components_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool HasState(ComponentState state) const { return (state_ & static_cast<unsigned>(state)) != 0; }
  void SetState(ComponentState state, bool on);

  // Called once by the form loader after every stored property of the form has been applied.
  virtual void Loaded();

  // Called by the owner right before it destroys the component, while it is still whole.
  virtual void BeforeDestruction() {}

  // Published properties and events, set by name by the form loader; unknown names raise.
  virtual void SetProperty(std::string_view name, const PropertyValue& value);
  virtual void SetEvent(std::string_view name, TNotifyEvent handler);

 protected:
  // Destroys what this component owns, the last one first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  unsigned state_ = 0;
  std::vector<TComponent*> components_;
};

}  // namespace toolkit
