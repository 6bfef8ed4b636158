# The stand-in link and its fake CAD exist off Windows only.
target_link_libraries(bench_cadlink PRIVATE zepra_cadlink zepra_testsupport)
target_include_directories(bench_cadlink PRIVATE ${CMAKE_SOURCE_DIR}/cadlink/tests/standin)
add_dependencies(bench_cadlink zepra_cadlink_fake_cad)
target_compile_definitions(bench_cadlink PRIVATE ZEPRA_FAKE_CAD="$<TARGET_FILE:zepra_cadlink_fake_cad>")
