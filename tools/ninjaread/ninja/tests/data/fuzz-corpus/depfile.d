out.o: a\ b.h c\#d.h e$$f.h \
  C:\inc\g.h
out.o: h.h
