#pragma once

// Each test class of the application, run one after the other by the test program.
int RunShellTests(int argc, char* argv[]);
int RunFileCommandTests(int argc, char* argv[]);
int RunFormTests(int argc, char* argv[]);
int RunEditingTests(int argc, char* argv[]);
int RunOrderRulesTests(int argc, char* argv[]);
int RunIssuerTests(int argc, char* argv[]);

inline int RunAppTests(int argc, char* argv[]) {
    int failed = 0;
    failed += RunShellTests(argc, argv);
    failed += RunFileCommandTests(argc, argv);
    failed += RunFormTests(argc, argv);
    failed += RunEditingTests(argc, argv);
    failed += RunOrderRulesTests(argc, argv);
    failed += RunIssuerTests(argc, argv);
    return failed;
}
