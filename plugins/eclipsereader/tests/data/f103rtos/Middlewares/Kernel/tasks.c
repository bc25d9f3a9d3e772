/* The task list and the scheduler: each step of a task runs on the task's own stack. */
#include "kernel.h"
#include "kernelconfig.h"

typedef struct
{
    TaskFunction_t code;
    void *parameters;
    uint32_t *stackTop;
    const char *name;
    int running;
} TaskControlBlock;

static TaskControlBlock tasks[configMAX_TASKS];
static unsigned taskCount;

int xTaskCreate(TaskFunction_t code, const char *name, uint16_t stackWords, void *parameters)
{
    if (taskCount == configMAX_TASKS)
        return 0;
    uint32_t *stack = pvPortMalloc(stackWords * sizeof(uint32_t));
    if (!stack)
        return 0;
    TaskControlBlock *task = &tasks[taskCount++];
    task->code = code;
    task->parameters = parameters;
    task->stackTop = stack + stackWords;
    task->name = name;
    task->running = 1;
    return 1;
}

/* Calls the task's function in Thread mode on the process stack, set to the top of the task's
   stack, and comes back to the main stack. */
static int runOnTaskStack(TaskControlBlock *task)
{
    int result;
    __asm volatile("msr psp, %[top]\n\t"
                   "mrs r4, control\n\t"
                   "orr r5, r4, #2\n\t"
                   "msr control, r5\n\t"
                   "isb\n\t"
                   "mov r0, %[parameters]\n\t"
                   "blx %[code]\n\t"
                   "msr control, r4\n\t"
                   "isb\n\t"
                   "mov %[result], r0"
                   : [result] "=r"(result)
                   : [top] "r"(task->stackTop), [parameters] "r"(task->parameters), [code] "r"(task->code)
                   : "r0", "r1", "r2", "r3", "r4", "r5", "r12", "lr", "memory", "cc");
    return result;
}

unsigned vTaskStartScheduler(void)
{
    unsigned steps = 0;
    for (unsigned running = taskCount; running > 0;) {
        running = 0;
        for (unsigned i = 0; i < taskCount; ++i) {
            if (!tasks[i].running)
                continue;
            tasks[i].running = runOnTaskStack(&tasks[i]);
            running += tasks[i].running != 0;
            ++steps;
        }
    }
    return steps;
}
