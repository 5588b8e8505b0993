# The index builder as a whole: a full run and an unchanged update over 2,000 small
# documents, with a trivial converter. Runs the built program, like the end-to-end tests.
fendrik_add_bench(quorvel_run_bench quorvel_run_bench.cpp whole_run.cpp)
target_link_libraries(quorvel_run_bench PRIVATE quorvel_core)
target_compile_definitions(quorvel_run_bench PRIVATE QUORVEL_PATH="$<TARGET_FILE:quorvel>")
add_dependencies(quorvel_run_bench quorvel)

# The index builder against Recoll's recollindex on the same folders, printed as one
# table (see the file's head for the work and how to get the peer).
add_executable(quorvel_peer_bench quorvel_peer_bench.cpp whole_run.cpp)
target_link_libraries(quorvel_peer_bench PRIVATE platform Qt6::Core)
target_include_directories(quorvel_peer_bench PRIVATE "${CMAKE_SOURCE_DIR}")
target_compile_definitions(quorvel_peer_bench PRIVATE QUORVEL_PATH="$<TARGET_FILE:quorvel>"
    FENDRIK_DIST_DIR="${FENDRIK_DIST_DIR}")
add_dependencies(quorvel_peer_bench quorvel)
