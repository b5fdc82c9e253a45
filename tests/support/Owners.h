// Owners that only the tests need: loaded modules, icons, memory DCs and activation contexts, each
// released exactly once (processes and threads: toolkit::KernelHandle, as the product's).
#pragma once

#include <windows.h>

#include "toolkit/Raii.h"

namespace testing_support {

namespace release {
inline void Icon(HICON icon) { DestroyIcon(icon); }
inline void Library(HMODULE module) { FreeLibrary(module); }
inline void Dc(HDC dc) { DeleteDC(dc); }
}  // namespace release

using IconHandle = toolkit::Unique<HICON, release::Icon>;
using ModuleHandle = toolkit::Unique<HMODULE, release::Library>;
using MemoryDc = toolkit::Unique<HDC, release::Dc>;            // from CreateCompatibleDC

// An activation context from CreateActCtxW, which fails with INVALID_HANDLE_VALUE.
class ActivationContext {
 public:
  explicit ActivationContext(const ACTCTXW& description) : handle_(CreateActCtxW(&description)) {}
  ActivationContext(const ActivationContext&) = delete;
  ActivationContext& operator=(const ActivationContext&) = delete;
  ~ActivationContext() {
    if (*this) ReleaseActCtx(handle_);
  }
  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace testing_support
