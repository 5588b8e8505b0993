# The index builder as a whole: a full run and an unchanged update over 2,000 small
# documents, with a trivial converter. Runs the built program, like the end-to-end tests.
fendrik_add_bench(quorvel_run_bench quorvel_run_bench.cpp)
target_link_libraries(quorvel_run_bench PRIVATE quorvel_core)
target_compile_definitions(quorvel_run_bench PRIVATE QUORVEL_PATH="$<TARGET_FILE:quorvel>")
add_dependencies(quorvel_run_bench quorvel)
