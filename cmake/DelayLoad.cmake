# mildan_delay_loaded(NAME DEF): an import library (target NAME_delayed) for the functions that
# DEF lists, whose DLL is loaded at the first call instead of at start-up. For DLLs that only
# some runs use.
function(mildan_delay_loaded name def)
  add_library(${name}_delayed INTERFACE)
  if(MSVC)
    target_link_libraries(${name}_delayed INTERFACE ${name} delayimp)
    target_link_options(${name}_delayed INTERFACE /DELAYLOAD:${name}.dll)
    return()
  endif()
  set(library ${CMAKE_CURRENT_BINARY_DIR}/lib${name}_delayed.a)
  add_custom_command(OUTPUT ${library}
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${library}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${name}_delayed_library DEPENDS ${library})
  add_dependencies(${name}_delayed ${name}_delayed_library)
  target_link_libraries(${name}_delayed INTERFACE ${library})
endfunction()
