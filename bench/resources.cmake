morpa_bench(particle_bench ${CMAKE_CURRENT_LIST_DIR}/ParticleBench.cpp)
