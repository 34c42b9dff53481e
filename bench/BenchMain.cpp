// Benchmarks live beside this file; benchmark_main supplies main().
