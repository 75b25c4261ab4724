morpa_bench(save_bench ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp)
