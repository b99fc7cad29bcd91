// The HTTP server's library is not instrumented, so ThreadSanitizer cannot see the guards of its local statics and
// takes a second thread's first read of one for a race. Our own code on the server's threads is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
