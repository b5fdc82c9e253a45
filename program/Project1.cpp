// The program's entry: the application, its two forms, the message loop.
#include <windows.h>

#include <exception>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    toolkit::TApplication application;
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle("ミルダン");
    toolkit::Application->CreateForm(Form1);
    toolkit::Application->CreateForm(InputForm);
    toolkit::Application->Run();
  } catch (const std::exception& error) {
    // Only a failure before the message loop (no window could be made) gets here.
    MessageBoxW(nullptr, toolkit::ErrorText(error).c_str(), toolkit::WideFromCp932("ミルダン").c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
  return 0;
}
