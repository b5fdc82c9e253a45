// Owners for the platform's handles, keys and references: each released exactly once, on every path.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <bcrypt.h>

#include <utility>

namespace toolkit {

// A handle with a release function; Invalid is the value that holds nothing.
template <typename Handle, auto Release, Handle Invalid = Handle{}>
class Unique {
 public:
  Unique() = default;
  explicit Unique(Handle handle) : handle_(handle) {}
  Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, Invalid)) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Invalid));
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  ~Unique() { Reset(); }

  Handle Get() const { return handle_; }
  Handle* Receive() {  // for out-parameters
    Reset();
    return &handle_;
  }
  explicit operator bool() const { return handle_ != Invalid; }
  // Lets go without releasing: for a handle that the system has already freed.
  Handle Forget() { return std::exchange(handle_, Invalid); }
  void Reset(Handle handle = Invalid) {
    if (handle_ != Invalid) Release(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Invalid;
};

namespace release {
inline void Key(HKEY key) { RegCloseKey(key); }
inline void Local(void* memory) { LocalFree(memory); }
inline void Gdi(HGDIOBJ object) { DeleteObject(object); }
inline void Window(HWND window) { DestroyWindow(window); }
inline void Algorithm(BCRYPT_ALG_HANDLE algorithm) { BCryptCloseAlgorithmProvider(algorithm, 0); }
inline void File(HANDLE file) { CloseHandle(file); }
}  // namespace release

using RegKey = Unique<HKEY, release::Key>;
using LocalMemory = Unique<void*, release::Local>;
using GdiObject = Unique<HGDIOBJ, release::Gdi>;
using WindowHandle = Unique<HWND, release::Window>;
using AlgorithmHandle = Unique<BCRYPT_ALG_HANDLE, release::Algorithm>;
using FileHandle = Unique<HANDLE, release::File>;  // owned once CreateFile succeeded (it fails with INVALID_HANDLE_VALUE)
using KernelHandle = Unique<HANDLE, release::File>;  // a process, thread or mutex: nullptr holds none

// A window's device context from GetDC, released to that window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A window's painting for one WM_PAINT: BeginPaint to EndPaint.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  ~PaintDc() { EndPaint(window_, &paint_); }
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Selects an object into a DC for one scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// One COM reference.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  void** ReceiveVoid() {
    Reset();
    return reinterpret_cast<void**>(&pointer_);
  }
  void Reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }

 private:
  Interface* pointer_ = nullptr;
};

// COM for the calling thread (single-threaded apartment), released when it succeeded.
class ComApartment {
 public:
  ComApartment() : result_(CoInitialize(nullptr)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace toolkit
