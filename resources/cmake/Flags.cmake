# Versus flags: res/flag_middle/<CODE>.webp and <code>.webp for every ISO 3166-1 alpha-2 code, plus
# none.webp / NONE.webp, made from the npm package flag-icons (installed by `npm ci` in the
# repository root) by tools/art/make_flags.py. Included from resources/CMakeLists.txt after
# RSVG_CONVERT and CWEBP are found and before the runtime_resources target is made; appends the
# flag files to runtime_outputs. The flags are not committed: the build makes them.
option(TESSAROO_FLAGS "Build the versus flags from node_modules/flag-icons" ON)
set(TESSAROO_NODE_MODULES "${PROJECT_SOURCE_DIR}/node_modules" CACHE PATH
    "node_modules directory holding flag-icons (npm ci in the repository root)")

if(NOT TESSAROO_FLAGS)
  message(STATUS "Versus flags: off (TESSAROO_FLAGS=OFF)")
  return()
endif()

set(flag_icons_dir "${TESSAROO_NODE_MODULES}/flag-icons/flags/4x3")
if(NOT EXISTS "${flag_icons_dir}/kr.svg")
  message(FATAL_ERROR "Versus flags: ${flag_icons_dir} not found. Run `npm ci` in "
                      "${PROJECT_SOURCE_DIR}, set TESSAROO_NODE_MODULES, or configure with -DTESSAROO_FLAGS=OFF.")
endif()

find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(make_flags "${PROJECT_SOURCE_DIR}/tools/art/make_flags.py")
set(flag_out_dir "${PROJECT_BINARY_DIR}/res/flag_middle")
set(flag_work_dir "${PROJECT_BINARY_DIR}/flag_svg")
set(flag_stamp "${flag_work_dir}/flags.stamp")

# The script is the one place that knows which codes exist; ask it for the file list.
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${make_flags} --flags-dir ${flag_icons_dir} --out-dir ${flag_out_dir} --list
  OUTPUT_VARIABLE flag_outputs
  RESULT_VARIABLE flag_list_result)
if(NOT flag_list_result EQUAL 0 OR flag_outputs STREQUAL "")
  message(FATAL_ERROR "Versus flags: ${make_flags} --list failed (${flag_list_result})")
endif()
# Re-run the configure step when the package or the script changes, so the list stays right.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${make_flags} "${TESSAROO_NODE_MODULES}/flag-icons/package.json")

add_custom_command(
  OUTPUT ${flag_stamp} ${flag_outputs}
  COMMAND ${Python3_EXECUTABLE} ${make_flags}
          --flags-dir ${flag_icons_dir} --out-dir ${flag_out_dir} --work-dir ${flag_work_dir}
          --rsvg ${RSVG_CONVERT} --cwebp ${CWEBP} --stamp ${flag_stamp}
  DEPENDS ${make_flags} "${TESSAROO_NODE_MODULES}/flag-icons/package.json"
  COMMENT "Rasterising the versus flags (flag-icons)"
  VERBATIM)

list(LENGTH flag_outputs flag_count)
message(STATUS "Versus flags: ${flag_count} files from ${flag_icons_dir}")
list(APPEND runtime_outputs ${flag_stamp} ${flag_outputs})
