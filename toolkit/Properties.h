// Reading a stored property's value as the type the property has; a wrong type raises.
#pragma once

#include <string>
#include <string_view>

#include "Component.h"
#include "Exception.h"

namespace toolkit {

template <typename T>
const T& PropertyAs(std::string_view name, const PropertyValue& value) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw Exception("Invalid property value for " + std::string(name));
}

}  // namespace toolkit
