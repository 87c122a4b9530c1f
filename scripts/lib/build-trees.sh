# The build trees that the scripts share, each configured once with its own flags. Sourced, not run.

# A tree is configured when it has none yet; then cmake itself notices changed CMakeLists.
configure_tree() { # build directory, then cmake options
    local dir=$1
    shift
    [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

configure_fuzz_tree() {
    configure_tree build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DMIREBOLT_BENCH=OFF -DMIREBOLT_WINDOW=OFF -DMIREBOLT_FUZZ=ON \
        "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
}
