morpa_bench(kit_bench ${CMAKE_CURRENT_LIST_DIR}/KitBench.cpp)
