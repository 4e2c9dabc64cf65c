# The last step of adapting a system header for an old clang: the probe must
# compile with the adapted copies in DIR ahead of the system headers, or the
# fuzz build stops and says so.
include(CheckCXXSourceCompiles)

# Sets OUT_VAR in the caller to DIR once PROBE compiles with it; WHAT names the header.
function(pallix_accept_adapted_headers out_var dir probe check_name what)
  set(CMAKE_REQUIRED_FLAGS "${CMAKE_REQUIRED_FLAGS} -isystem ${dir}")
  check_cxx_source_compiles("${probe}" ${check_name})
  if(NOT ${check_name})
    message(FATAL_ERROR "fuzz build: ${CMAKE_CXX_COMPILER} cannot compile ${what}, even adapted")
  endif()
  message(STATUS "fuzz build: using an adapted ${what} from ${dir}")
  set(${out_var} ${dir} PARENT_SCOPE)
endfunction()
