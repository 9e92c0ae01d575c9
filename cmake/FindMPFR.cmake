# Finds MPFR and defines the imported target MPFR::mpfr (which links GMP::gmp). Works with
# Debian's libmpfr-dev, with vcpkg's mpfr on Windows, and in a cross build against a prefix
# named by CMAKE_PREFIX_PATH or CMAKE_FIND_ROOT_PATH (MPFR built there beside GMP).
find_path(MPFR_INCLUDE_DIR NAMES mpfr.h)
find_library(MPFR_LIBRARY NAMES mpfr libmpfr)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPFR REQUIRED_VARS MPFR_INCLUDE_DIR MPFR_LIBRARY)

if(MPFR_FOUND AND NOT TARGET MPFR::mpfr)
  add_library(MPFR::mpfr UNKNOWN IMPORTED)
  set_target_properties(MPFR::mpfr PROPERTIES IMPORTED_LOCATION "${MPFR_LIBRARY}"
                                              INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR}"
                                              INTERFACE_LINK_LIBRARIES GMP::gmp)
endif()
mark_as_advanced(MPFR_INCLUDE_DIR MPFR_LIBRARY)
