# The stand-in link and its fake CAD exist off Windows only.
target_link_libraries(bench_cadlink PRIVATE zepra_cadlink zepra_fake_standin_cad)
