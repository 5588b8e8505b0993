# The search program's benchmarks. search_engine_bench generates a 1 GB index on first
# run (FENDRIK_SEARCH_BENCH_DIR, default /tmp/fendrik-search-bench) and times RunSearch
# against ripgrep (Debian package ripgrep, needed only here) over the same folded store.
if(TARGET fendrik_core)
    fendrik_add_bench(search_engine_bench search_engine_bench.cpp)
    target_link_libraries(search_engine_bench PRIVATE fendrik_core)
endif()
