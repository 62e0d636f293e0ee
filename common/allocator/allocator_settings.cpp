// How the programs' allocator (jemalloc, linked into every program executable) is set.
//
// A large drawing's groups, attribute lists and tables are millions of small blocks. On
// ordinary 4 KB pages each page of them costs a page fault, and on a virtual machine a
// fault costs far more than zeroing its page: huge pages for the heap take the same
// memory in 2 MB faults, and a schedule of 327,670 bar groups in about seven eighths of
// the time. The setting is read once, at the first allocation; MALLOC_CONF in the
// environment still overrides it.
extern "C" {
const char* malloc_conf = "thp:always";
}
