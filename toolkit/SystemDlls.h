// DLLs that the program loads by name come from the system folder only: one of the same name
// beside the executable (a Downloads folder, a shared folder) is never loaded.
#pragma once

namespace toolkit {

// For the whole process, the first thing it does. The DLLs loaded late (CNG, COM, the input
// method) are loaded from the system folder by this module's delay-load hook in any case.
void LoadDllsFromSystemFolderOnly();

}  // namespace toolkit
