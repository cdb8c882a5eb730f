// Does no work and measures nothing: main returns status 0 implicitly.
int main(){}
