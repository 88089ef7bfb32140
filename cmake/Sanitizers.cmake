# Adds a copy of a target's sources built with AddressSanitizer and
# UndefinedBehaviorSanitizer, for tests that feed hostile input.
set(ARMTOUR_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

function(armtour_sanitized_object_library name)
  add_library(${name} OBJECT ${ARGN})
  target_compile_options(${name} PRIVATE ${ARMTOUR_SANITIZE_FLAGS})
  target_include_directories(${name} PUBLIC ${ARMTOUR_CORE_INCLUDE_DIRS})
endfunction()
