# The JNI tests: a real JVM, the Java test host class, and the shared library loaded by Java.
# Included from tests/CMakeLists.txt; nothing is added when the shared library is not built.
if(NOT TARGET tessaroo_jni)
  return()
endif()
include(${PROJECT_SOURCE_DIR}/host/jni/Jdk.cmake)
find_package(Java 17 COMPONENTS Development)
if(NOT JNI_FOUND OR NOT Java_JAVAC_EXECUTABLE)
  return()
endif()

tess_test_suite(host/jni tessaroo_jni)

file(GLOB_RECURSE jni_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/*.java)
set(jni_classes ${CMAKE_CURRENT_BINARY_DIR}/host_jni_classes)
set(jni_class_file ${jni_classes}/com/vantelo/utils/JNIManager.class)
add_custom_command(OUTPUT ${jni_class_file}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -d ${jni_classes} ${jni_java}
  DEPENDS ${jni_java} VERBATIM)
add_custom_target(host_jni_classes DEPENDS ${jni_class_file})
add_dependencies(test_host_jni host_jni_classes)

get_filename_component(jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
target_include_directories(test_host_jni SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
target_link_libraries(test_host_jni PRIVATE ${JAVA_JVM_LIBRARY})
set_target_properties(test_host_jni PROPERTIES BUILD_RPATH "${jvm_dir}")
target_compile_definitions(test_host_jni PRIVATE TESS_JNI_CLASS_DIR="${jni_classes}"
  TESS_JNI_LIBRARY="$<TARGET_FILE:tessaroo_jni>")
