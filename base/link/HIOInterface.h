#pragma once
// The byte-I/O interface of everything that carries bytes: links and transports.
// The order of the virtual operations is shared with separately built plug-ins.

class HIOInterface
{
public:
    virtual ~HIOInterface();
    virtual int read(unsigned char *buffer, int count) = 0;
    virtual int write(const unsigned char *buffer, int count) = 0;
};
