# clang 14 cannot compile qpdf's <qpdf/JSON.hh> against libstdc++ 12 in C++23:
# the inline defaulted destructor of JSON::JSON_array instantiates the
# constexpr destructor of std::vector<JSON> while JSON is still incomplete.
# For fuzz builds we generate a copy of that header where the destructor is
# only declared: it is defined in libqpdf beside the class's vtable (its key
# function lives there), and our code never destroys a JSON_array itself. Nothing of this reaches the shipped build.
include(CheckCXXSourceCompiles)
include(${CMAKE_CURRENT_LIST_DIR}/adapted_headers.cmake)

function(pallix_qpdf_include_dir out_var qpdf_include_dirs compat_dir)
  set(${out_var} "" PARENT_SCOPE)
  set(CMAKE_REQUIRED_INCLUDES ${qpdf_include_dirs})
  if(compat_dir)
    set(CMAKE_REQUIRED_FLAGS "-isystem ${compat_dir}")
  endif()
  set(probe "#include <qpdf/QPDF.hh>\nint main() { return 0; }")
  check_cxx_source_compiles("${probe}" PALLIX_SYSTEM_QPDF_WORKS)
  if(PALLIX_SYSTEM_QPDF_WORKS)
    return()
  endif()

  find_file(system_header qpdf/JSON.hh PATHS ${qpdf_include_dirs} NO_CACHE)
  if(NOT system_header)
    message(FATAL_ERROR "fuzz build: cannot find qpdf's JSON.hh to adapt")
  endif()
  file(READ "${system_header}" text)
  string(REPLACE "virtual ~JSON_array() = default;" "virtual ~JSON_array();" text "${text}")
  set(dir ${CMAKE_BINARY_DIR}/old-clang-qpdf)
  file(WRITE ${dir}/qpdf/JSON.hh "${text}")

  pallix_accept_adapted_headers(accepted ${dir} "${probe}" PALLIX_ADAPTED_QPDF_WORKS "qpdf/JSON.hh")
  set(${out_var} ${accepted} PARENT_SCOPE)
endfunction()
